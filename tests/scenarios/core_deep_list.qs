# A seventh value adds a row at the bottom and scrolls it into view.
push 1
push 2
push 3
push 4
push 5
push 6
dump
#=> {"rows":["1","2","3","4","5","6"],"top":0}
push 7
dump
#=> {"rows":["1","2","3","4","5","6","7"],"top":1,"depth":7}
