# Paste trims the clipboard's spaces and turns each line break into a space.
clipboard   1.5\r\n2.5  
click mnueditpaste
dump
#=> {"entry":"1.5  2.5","message":"Pasted Clipboard Contents","beeps":0,"depth":0}
# A second paste joins the line with one space, even when there is nothing to add.
clipboard 
key ctrl+v
dump
#=> {"entry":"1.5  2.5 ","message":"Pasted Clipboard Contents"}
