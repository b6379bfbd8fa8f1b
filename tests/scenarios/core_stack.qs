# Pushes, a full stack, removals and Undo, seen from a script.
push 2
push 3
dump
#=> {"depth":2,"values":[3,2],"rows":["","","","","2","3"],"entry":"","message":"Ready","focus":"btnenter"}
push 1E5
push -.5
push .
dump
#=> {"depth":4,"values":[-0.5,100000,3,2],"message":"Invalid Entry","beeps":1}
click btnclear
dump
#=> {"depth":0,"rows":["","","","","",""],"message":"Ready","undo_depth":4}
click btnundo
dump
#=> {"depth":4,"values":[-0.5,100000,3,2],"undo_depth":0}
