# Stored texts read by their rules; missing values are put back with their
# defaults, and an exit that saves writes the separator back by its name.
setting SaveVarsOnExit False
setting StackHeight 2047
setting AngleMode degrees
setting PasteDelimeter Return
setting FixDigits -2
setting SaveOnExit True
dump
#=> {"height":2047,"radians":true,"fix":0,"boxes":[],"settings":{"StackHeight":"2047","AngleMode":"degrees","PasteDelimeter":"Return","Showmenus":"True","ShowStackLabels":"False","PromptOnExit":"False"}}
click btnexit
dump
#=> {"ended":true,"boxes":[],"settings":{"PasteDelimeter":"Enter","AngleMode":"Radians","FixDigits":"0","StackHeight":"2047","SaveOnExit":"True"}}
