# The Variables frame end to end: store under typed names, pick one in the
# drop-down to recall, type and overwrite it, save, clear, load back.  The
# first start finds no file and says so.
click btnfunctions
dump
#=> {"boxes":[{"title":"Quorvel 1.02","buttons":"OKCancel","icon":"stop"}],"vars":[]}
push 7
type rate
click btnstore
push -0.25
type Rate
click btnstore
push 1E20
type b
click btnstore
dump
#=> {"depth":0,"vars":[["rate",7],["Rate",-0.25],["b",1e20]],"cmbvars":["b","Rate","rate"],"message":"Stored variable b.","focus":"btnenter"}
choose cmbvars rate
click btnentervar1
type 3
click btntypevar1
dump
#=> {"depth":1,"values":[7],"entry":"3 rate","message":"Variable Recalled","cmbvars_text":"rate"}
key Enter
type 5
click btnstore
dump
#=> {"depth":3,"values":[7,3,7],"vars":[["rate",5],["Rate",-0.25],["b",1e20]],"message":"Variable rate Overwritten"}
click btnsavevars
click btnclear_all_vars
dump
#=> {"vars":[],"cmbvars":[],"cmbvars_text":"","message":"All User Variables Cleared."}
click btnloadvars
choose cmbvars Rate
click btnclearvar1
dump
#=> {"vars":[["rate",5],["b",1e20]],"cmbvars":["b","rate"],"cmbvars_text":"","message":"Variable Removed","boxes":[]}
