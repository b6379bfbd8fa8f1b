# A refused confirmation keeps everything; the close request asks the same.
setting SaveVarsOnExit False
setting PromptOnExit True
push 5
answer No
click btnexit
dump
#=> {"ended":false,"depth":1,"message":"Ready","boxes":[{"text":"Exit Quorvel? (So soon)","title":"Confirmation","buttons":"YesNo","icon":"question"}]}
answer No
close main
dump
#=> {"ended":false,"boxes":[{"text":"Exit Quorvel? (So soon)"}]}
answer Yes
click mnufileexit
dump
#=> {"ended":true,"settings":{"SaveOnExit":"False"}}
