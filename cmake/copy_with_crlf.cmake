# cmake -DIN=FILE -DOUT=FILE -P copy_with_crlf.cmake: a copy of a text file with CR LF line ends,
# as Notepad shows it right in every version of Windows.
file(READ ${IN} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
