# With the stack file switched on and no file yet, start-up says so and
# goes on with an empty stack.
setting SaveVarsOnExit False
setting SaveStackonExit True
dump
#=> {"depth":0,"focus":"btnenter","boxes":[{"title":"Quorvel 1.02","buttons":"OKCancel","icon":"stop"}]}
