# vmmw_widl(<name> <idl> <outdir> [IMPORTS <idl dirs...>])
# Runs widl on <idl> into <outdir>: <name>.h, <name>_i.c (identifiers), <name>_p.c (stubless
# proxy, repaired by tools/patch_widl_proxy.py) and dlldata.c.
find_program(FERRO_WIDL NAMES ${FERRO_TRIPLET}-widl widl REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(FERRO_WIDL_IDL_DIR /usr/include/wine/wine/windows CACHE PATH "system IDL files for widl")

function(vmmw_widl name idl outdir)
    cmake_parse_arguments(W "" "" "IMPORTS" ${ARGN})
    set(widl ${FERRO_WIDL} -m64 -I${FERRO_WIDL_IDL_DIR})
    foreach(dir ${W_IMPORTS})
        list(APPEND widl -I${dir})
    endforeach()
    # The proxy's symbol names follow its file name (X_p.c gives X_ProxyFileInfo), which must
    # match the name given to --dlldata-only; the unpatched file goes to a folder of its own.
    file(MAKE_DIRECTORY ${outdir} ${outdir}/unpatched)
    add_custom_command(
        OUTPUT ${outdir}/${name}.h ${outdir}/${name}_i.c ${outdir}/${name}_p.c ${outdir}/dlldata.c
        COMMAND ${widl} -h -o ${outdir}/${name}.h ${idl}
        COMMAND ${widl} -u -o ${outdir}/${name}_i.c ${idl}
        COMMAND ${widl} -p -Oif -o ${outdir}/unpatched/${name}_p.c ${idl}
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/patch_widl_proxy.py
                ${outdir}/unpatched/${name}_p.c ${outdir}/${name}_p.c
        COMMAND ${widl} --dlldata-only -o ${outdir}/dlldata.c ${name}
        DEPENDS ${idl} ${CMAKE_SOURCE_DIR}/tools/patch_widl_proxy.py
        WORKING_DIRECTORY ${outdir}
        COMMENT "widl ${name}.idl"
        VERBATIM)
endfunction()
