# The QML module "VELMO" 1.0: every document under qml/, the images and the
# fonts. Files land at qrc:/VELMO/<path>, so main loads qrc:/VELMO/qml/main.qml.
file(GLOB_RECURSE VELMO_QML_FILES CONFIGURE_DEPENDS
    RELATIVE ${CMAKE_SOURCE_DIR}
    ${CMAKE_SOURCE_DIR}/qml/*.qml ${CMAKE_SOURCE_DIR}/qml/*.js)
file(GLOB_RECURSE VELMO_RESOURCE_FILES CONFIGURE_DEPENDS
    RELATIVE ${CMAKE_SOURCE_DIR}
    ${CMAKE_SOURCE_DIR}/images/* ${CMAKE_SOURCE_DIR}/fonts/*)
list(FILTER VELMO_RESOURCE_FILES EXCLUDE REGEX "/splash_desktop\\.png$|\\.md$")

# Documents with "pragma Singleton".
set(VELMO_QML_SINGLETONS AppStyle AppSettings DevSettings MyDefines)
foreach(f IN LISTS VELMO_QML_FILES)
    get_filename_component(n ${f} NAME_WE)
    if(n IN_LIST VELMO_QML_SINGLETONS)
        set_source_files_properties(${f} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    endif()
endforeach()

qt_add_library(velmo_qml STATIC)
qt_add_qml_module(velmo_qml
    URI VELMO
    VERSION 1.0
    QML_FILES ${VELMO_QML_FILES}
    RESOURCES ${VELMO_RESOURCE_FILES}
    NO_LINT
)
target_link_libraries(velmo_qml PRIVATE Qt6::Quick)

# The splash picture lives at :/images/splash_desktop.png.
qt_add_resources(velmo_qml "splash"
    PREFIX "/"
    FILES images/splash_desktop.png)
