# A click ticks or clears a check box and chooses an option button (its
# group cleared), as the mouse does.  A click that no user could make
# changes nothing, says why on stderr, and the script goes on.  The exit
# stores the four On Exit choices even with "Save Settings" unticked.
setting SaveVarsOnExit False
click frmoptions.chksavestack
#!> click frmoptions.chksavestack does nothing: its window frmoptions is not open
click btnstore
#!> click btnstore does nothing: the Variables panel is not in view (the window is narrow)
click btnxrooty
#!> click btnxrooty does nothing: it is hidden
click txtStatus
#!> click txtStatus does nothing: it is disabled
key F6
click mnuoptions
#!> click mnuoptions does nothing: its menu mnutools is hidden
key F6
click mnuoptions
click frmoptions.chksavestack
click frmoptions.chkbeeponerrors
click frmoptions.optradians
dump
#=> {"options":{"visible":true,"chksavestack":true,"chkbeeponerrors":false,"chksavesettings":false,"optradians":true,"optdegrees":false}}
click frmoptions.optradians
click frmoptions.chkbeeponerrors
dump
#=> {"options":{"chkbeeponerrors":true,"optradians":true,"optdegrees":false}}
click frmoptions.btnok
click btnabout
click btnenter
#!> click btnenter does nothing: the window About Quorvel is open over it
click frmabout.btnok
push 5
push 3
click btnfix
dump
#=> {"radians":true,"fix":3,"depth":1,"about":{"visible":false},"options":{"visible":false}}
click btnexit
dump
#=> {"ended":true,"boxes":[],"settings":{"SaveOnExit":"False","PromptOnExit":"False","SaveStackonExit":"True","SaveVarsOnExit":"False","AngleMode":"Degrees","FixDigits":"0","BeeponError":"True"}}
click btnenter
#!> click btnenter does nothing: the program has ended
