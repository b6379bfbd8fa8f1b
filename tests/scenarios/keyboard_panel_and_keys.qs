setting PromptOnExit True
# Shift alone shows the second-function panel; a letter typed with Shift
# toggles it twice (the Shift key, then the letter) and lands on the line.
key Shift
dump
#=> {"controls":{"lblfunction":{"visible":true},"btnasin":{"visible":true},"btnsin":{"visible":false},"btnacos":{"visible":true},"btnatan":{"visible":true},"btnexp":{"visible":true},"btn10x":{"visible":true},"btnxrooty":{"visible":true},"btnoptions":{"visible":true},"btnabout":{"visible":false}}}
key shift+x
dump
#=> {"entry":"X","controls":{"lblfunction":{"visible":true},"btnasin":{"visible":true},"btnoptions":{"visible":true}}}
# The menu item flips its check mark and toggles once; the Shift key left
# the mark alone, so now it disagrees with the panel.
click mnusecond
dump
#=> {"controls":{"mnusecond":{"checked":true},"lblfunction":{"visible":false},"btnsin":{"visible":true},"btnabout":{"visible":true},"btnoptions":{"visible":false}}}
# Backspace, then "=" and Insert each toggle the sign; "-" subtracts and
# never types a minus.
key Backspace
type 12=
dump
#=> {"entry":"-12"}
key Insert
key Enter
type 5-
dump
#=> {"values":[7],"entry":""}
# Home undoes, Delete clears, F5 undoes the clear.
key Home
dump
#=> {"values":[5,12]}
key Delete
key F5
dump
#=> {"values":[5,12]}
# Enter never runs Exit, even with the Exit button focused: the Exit
# button keeps the focus after its question is answered No.
answer No
click btnexit
dump
#=> {"focus":"btnexit","boxes":[{"text":"Exit Quorvel? (So soon)"}]}
type 3
key Enter
dump
#=> {"focus":"btnexit","boxes":[],"entry":"3","values":[5,12]}
