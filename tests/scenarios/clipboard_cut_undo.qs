# Cut with the Enter separator: each item is followed by a carriage return,
# both values leave the stack, and Undo brings them back.
push 4
push 1.5
push 2
key F2
choose frmoptions.cmbdelimeter 1
click frmoptions.btnok
select 4 5
click mnueditcut
dump
#=> {"clipboard":"1.5\r2\r","message":"Cut  2 Items.","values":[4],"selected":[]}
click btnundo
dump
#=> {"values":[2,1.5,4]}
# Nothing selected and an empty entry line: the clipboard is emptied and
# "<--" drops level 1, and its "Ready" replaces the message.
click mnueditcut
dump
#=> {"clipboard":"","message":"Ready","values":[1.5,4]}
# A pasted column comes back as separate values, deepest first.
clipboard 7\r\n8
key ctrl+v
key Enter
dump
#=> {"values":[8,7,1.5,4],"entry":""}
