# The menu bar shows on a first run; F6 hides it and shows it again, the
# window's height following by the bar's 240 twips.
dump
#=> {"menubar":true,"window":[5985,2460,2910,6135]}
key F6
dump
#=> {"menubar":false,"window":[5985,2460,2910,5895],"controls":{"mnuedit":{"visible":false},"mnutools":{"visible":false}}}
key F6
dump
#=> {"menubar":true,"window":[5985,2460,2910,6135],"controls":{"mnuedit":{"visible":true},"mnutools":{"visible":true}}}
# About: opened by its button, closed by Space on its own button; the
# focus comes back to ENTER.
click btnabout
type 7
dump
#=> {"entry":"","focus":"btnabout"}
key Space
dump
#=> {"entry":"","focus":"btnenter"}
# The menu item and F8 open it too.
click mnuabout
key Enter
key F8
key Enter
dump
#=> {"focus":"btnenter","depth":0}
# Help without its document says so in a box and launches nothing.
key F1
dump
#=> {"launched":[],"boxes":[{"title":"Quorvel 1.02","buttons":"OK","icon":"exclamation"}]}
