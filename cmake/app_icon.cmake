# The programs' icon, drawn once as SVG (res/icons/runeface.svg) and rendered at build time: PNG
# files at every size that a desktop's icon theme or Windows asks for, and one .ico holding the
# sizes Windows shows (Explorer, the taskbar, the Start menu, Apps & features).
#   RF_APP_ICON_SVG       the master
#   RF_APP_ICON_DIR       the folder of the rendered files: runeface-SIZE.png, runeface.ico
#   RF_APP_ICON_HICOLOR   the sizes of the Linux icon theme
#   RF_APP_ICON_ICO_SIZES the sizes in the .ico
#   RF_APP_ICON_ICO       the .ico
# Target rf_app_icon makes them; what uses a file depends on it.
find_program(RF_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(RF_ICOTOOL icotool REQUIRED)

set(RF_APP_ICON_SVG ${PROJECT_SOURCE_DIR}/res/icons/runeface.svg)
set(RF_APP_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(RF_APP_ICON_HICOLOR 16 22 24 32 48 64 128 256)
set(RF_APP_ICON_ICO_SIZES 16 20 24 32 40 48 64 256)
set(RF_APP_ICON_ICO ${RF_APP_ICON_DIR}/runeface.ico)

set(rf_icon_sizes ${RF_APP_ICON_HICOLOR} ${RF_APP_ICON_ICO_SIZES})
list(REMOVE_DUPLICATES rf_icon_sizes)
set(rf_icon_pngs)
foreach(size IN LISTS rf_icon_sizes)
  set(png ${RF_APP_ICON_DIR}/runeface-${size}.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${RF_APP_ICON_DIR}
                     COMMAND ${RF_RSVG_CONVERT} --width ${size} --height ${size} --format png --output ${png} ${RF_APP_ICON_SVG}
                     DEPENDS ${RF_APP_ICON_SVG} VERBATIM)
  list(APPEND rf_icon_pngs ${png})
endforeach()

# The 256 pixel picture is kept as PNG inside the .ico, as Windows does with its own; the smaller
# ones as bitmaps, which every version reads.
set(rf_ico_arguments)
foreach(size IN LISTS RF_APP_ICON_ICO_SIZES)
  if(size EQUAL 256)
    list(APPEND rf_ico_arguments --raw=${RF_APP_ICON_DIR}/runeface-${size}.png)
  else()
    list(APPEND rf_ico_arguments ${RF_APP_ICON_DIR}/runeface-${size}.png)
  endif()
endforeach()
add_custom_command(OUTPUT ${RF_APP_ICON_ICO}
                   COMMAND ${RF_ICOTOOL} --create --output=${RF_APP_ICON_ICO} ${rf_ico_arguments}
                   DEPENDS ${rf_icon_pngs} VERBATIM)
add_custom_target(rf_app_icon ALL DEPENDS ${rf_icon_pngs} ${RF_APP_ICON_ICO})
