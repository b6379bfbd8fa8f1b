# A store that opens but takes no writes: every value of the save says so,
# and the program still ends.
setting SaveVarsOnExit False
setting SaveOnExit True
store readonly
dump
#=> {"boxes":[],"height":50}
click btnexit
dump
#=> {"ended":true,"boxes":[{"text":"setvalue didn't work!","buttons":"OK"},{"text":"setvalue didn't work!"},{"text":"setvalue didn't work!"},{"text":"setvalue didn't work!"},{"text":"setvalue didn't work!"},{"text":"setvalue didn't work!"},{"text":"setvalue didn't work!"},{"text":"setvalue didn't work!"},{"text":"setvalue didn't work!"},{"text":"setvalue didn't work!"},{"text":"setvalue didn't work!"}]}
