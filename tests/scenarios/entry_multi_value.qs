# Lines of several values: pushed left to right, bad pieces dropped with a
# message, a bad last piece left on the line.
type 1 2 3
key Enter
dump
#=> {"depth":3,"values":[3,2,1],"entry":"","message":"Ready","focus":"btnenter"}
click btnclear
type 1 x 3
key Enter
dump
#=> {"depth":2,"values":[3,1],"entry":"","message":"Invalid Entry Ignored"}
click btnclear
type 1 2 x
key Enter
dump
#=> {"depth":2,"values":[2,1],"entry":"x","message":"Invalid Entry Ignored"}
click btnclear
type 1.2.3
key Enter
dump
#=> {"depth":0,"entry":"1.2.3","message":"Invalid Stack Entry"}
