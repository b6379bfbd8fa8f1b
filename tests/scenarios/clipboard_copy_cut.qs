# Copy and Cut take the rows as the list shows them, top row first.
push 1.237
push 2.5
push 3
select 3 4 5
click mnueditcopy
dump
#=> {"clipboard":"1.237 2.5 3","message":"Copied  3 Items to the Clipboard","selected":[],"focus":"btnenter","beeps":0}
# Nothing selected: the clipboard keeps its text.
key ctrl+c
dump
#=> {"clipboard":"1.237 2.5 3","message":"Clipboard not Modified","beeps":0}
# Select All takes the blank rows too, as empty items.
click mnueditselall
dump
#=> {"selected":[0,1,2,3,4,5],"message":"Clipboard not Modified"}
key ctrl+c
dump
#=> {"clipboard":"   1.237 2.5 3","message":"Copied  6 Items to the Clipboard","selected":[]}
# Cut keeps a separator after every item.
select 4 5
click mnueditcut
dump
#=> {"clipboard":"2.5 3 ","message":"Cut  2 Items."}
