# ENTER on an empty line pushes level 1 again, as the list shows it, and
# leaves an earlier message standing.
key Enter
dump
#=> {"depth":0,"message":"Nothing to Enter!"}
type 25
key Enter
key Enter
dump
#=> {"depth":2,"values":[25,25],"message":"Nothing to Enter!"}
click btnclear
type 3
click btninvert
key Enter
dump
#=> {"depth":2,"values":[0.333333333333333,0.333333333333333]}
click btnclear
type 3.14159
key Enter
type 2
click btnfix
key Enter
dump
#=> {"depth":2,"values":[3.14,3.14159],"rows":["","","","","3.14","3.14"],"fix":2}
click btnnumber(0)
key Enter
key Enter
dump
#=> {"depth":3,"values":[0,3.14,3.14159],"message":"Invalid Entry"}
