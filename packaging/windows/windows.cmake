# What makes the executable a Windows program: its name Tarvola.exe, no console window, the
# program's icon (made from packaging/tarvola.svg) and its version information.
enable_language(RC)

find_program(TARVOLA_RSVG_CONVERT rsvg-convert)
find_program(TARVOLA_ICOTOOL icotool)
if(NOT TARVOLA_RSVG_CONVERT OR NOT TARVOLA_ICOTOOL)
    message(FATAL_ERROR "The Windows icon is made with rsvg-convert and icotool: "
                        "apt-get install librsvg2-bin icoutils")
endif()

function(tarvola_windows_executable target)
    set(svg ${PROJECT_SOURCE_DIR}/packaging/tarvola.svg)
    set(work ${CMAKE_CURRENT_BINARY_DIR}/windows-icon)
    set(icon ${work}/tarvola.ico)
    set(sizes 16 24 32 48 64 128 256)
    set(pngs)
    set(commands)
    foreach(size ${sizes})
        list(APPEND pngs ${work}/tarvola-${size}.png)
        list(APPEND commands COMMAND ${TARVOLA_RSVG_CONVERT} -w ${size} -h ${size}
             -o ${work}/tarvola-${size}.png ${svg})
    endforeach()
    add_custom_command(OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${work}
        ${commands}
        COMMAND ${TARVOLA_ICOTOOL} -c -o ${icon} ${pngs}
        DEPENDS ${svg}
        COMMENT "Making the program's Windows icon"
        VERBATIM)

    set(TARVOLA_ICON ${icon})
    set(TARVOLA_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
    set(TARVOLA_VERSION ${PROJECT_VERSION})
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/tarvola.rc.in
                   ${CMAKE_CURRENT_BINARY_DIR}/tarvola.rc @ONLY)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/tarvola.rc PROPERTIES
        OBJECT_DEPENDS ${icon})
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/tarvola.rc)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME Tarvola WIN32_EXECUTABLE TRUE)
endfunction()
