# cmake -DIN=<text file> -DOUT=<file> -P crlf.cmake: writes IN with CR LF
# line ends, as Notepad of older Windows wants them.
file(READ ${IN} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
