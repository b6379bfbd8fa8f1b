# Rows of levels 1 and 3 selected: "+" totals them, or leaves the total on
# the entry line behind what is being typed.
push 3
push 2
push 1
select 3 5
click btnplus
dump
#=> {"depth":2,"values":[4,2],"selected":[],"focus":"btnenter"}
click btnundo
select 3 5
type 5
click btnplus
dump
#=> {"depth":1,"values":[2],"entry":"5 4","selected":[]}
key Enter
dump
#=> {"depth":3,"values":[4,5,2],"entry":""}
