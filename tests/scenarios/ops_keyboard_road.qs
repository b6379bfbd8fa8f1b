# 2, Enter, 3 and "+" from the keyboard; Undo brings 3 over 2 back and a
# second Undo the sum again.
type 2
key Enter
type 3
type +
dump
#=> {"depth":1,"values":[5],"rows":["","","","","","5"],"entry":"","message":"Ready","focus":"btnenter"}
click btnundo
dump
#=> {"depth":2,"values":[3,2]}
click btnundo
dump
#=> {"depth":1,"values":[5]}
