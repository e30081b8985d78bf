set(NOCKPOINT_PACKAGE ${PROJECT_BINARY_DIR}/share/nockpoint)

find_path(LATO_FOLDER Lato-Black.ttf PATHS /usr/share/fonts/truetype/lato REQUIRED)

# The packer runs at every build and rewrites only what changed.
add_custom_target(content ALL
    COMMAND Python3::Interpreter -B ${PROJECT_SOURCE_DIR}/tools/pack/pack.py
            --content ${PROJECT_SOURCE_DIR}/content --fonts ${LATO_FOLDER} --out ${NOCKPOINT_PACKAGE}
    COMMENT "Packing the content"
    VERBATIM)
