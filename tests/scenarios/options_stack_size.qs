# The dialog refuses a capacity outside 6..1024 and stays open with the
# settings before it applied; a smaller capacity keeps the levels nearest 1.
setting SaveVarsOnExit False
push 1
push 2
push 3
push 4
push 5
push 6
push 7
push 8
click mnuoptions
dump
#=> {"options":{"loaded":true,"visible":true,"txtstacksize":" 50","cmbfixdigits":0,"cmbdelimeter":0,"chkbeeponerrors":true,"optdegrees":true}}
check frmoptions.chkbeeponerrors off
choose frmoptions.cmbfixdigits 3
text frmoptions.txtstacksize 1025
click frmoptions.btnok
dump
#=> {"height":50,"fix":0,"options":{"visible":true,"txtstacksize":" 50"},"boxes":[{"text":"Stack Size must be between  6 and 1024 Entries!","title":"Invalid Stack Size","buttons":"OKCancel","icon":"exclamation"}]}
text frmoptions.txtstacksize 6
click frmoptions.btnok
dump
#=> {"height":6,"depth":6,"values":[8,7,6,5,4,3],"fix":3,"message":"Ready","options":{"visible":false},"boxes":[],"controls":{"lblfix":{"caption":"FIX: 3","visible":true}}}
