# Variable names on the entry line are replaced by their values, in the
# order the variables were stored; only whole words count.
click btnfunctions
push 5
type a
click btnstore
type a
key Enter
dump
#=> {"depth":1,"values":[5],"entry":"","message":"Stored variable a."}
type a 2
key Enter
dump
#=> {"depth":3,"values":[2,5,5],"entry":"","message":"Stored variable a."}
click btnclear
type 2 a
key Enter
dump
#=> {"depth":2,"values":[5,2],"entry":""}
click btnclear
type 2 a 3
key Enter
dump
#=> {"depth":3,"values":[3,5,2],"entry":""}
# ab stored after a: a is examined first, while its first occurrence lies
# inside ab, so it is never replaced.
click btnclear
push 7
type ab
click btnstore
type ab a
key Enter
dump
#=> {"depth":1,"values":[7],"entry":"a","message":"Invalid Entry Ignored"}
# ab stored before a: both are replaced.
click btnclear
click btnclear_all_vars
push 7
type ab
click btnstore
push 5
type a
click btnstore
type ab a
key Enter
dump
#=> {"depth":2,"values":[5,7],"entry":"","message":"Stored variable a."}
