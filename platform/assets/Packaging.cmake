# rackshot_pack_folders(<target> <source root> <output root>)
# Every folder below <source root> that holds a manifest.json becomes <output root>/<its relative path>.zip,
# nested folders included ("Customization/Android/Release/Prefabs/Characters/playera" becomes
# <output root>/Customization/Android/Release/Prefabs/Characters/playera.zip). A package folder's files are
# everything below it except what belongs to a package folder nested inside it.
function(rackshot_pack_folders target source_root output_root)
  file(GLOB_RECURSE manifests CONFIGURE_DEPENDS "${source_root}/*/manifest.json")
  set(package_dirs "")
  foreach(manifest ${manifests})
    get_filename_component(dir "${manifest}" DIRECTORY)
    list(APPEND package_dirs "${dir}")
  endforeach()
  list(SORT package_dirs)

  set(outputs "")
  foreach(dir ${package_dirs})
    file(RELATIVE_PATH relative "${source_root}" "${dir}")
    file(GLOB_RECURSE all_files RELATIVE "${dir}" CONFIGURE_DEPENDS "${dir}/*")
    # Leave out the files of packages nested below this one.
    set(files "")
    foreach(entry ${all_files})
      set(own TRUE)
      foreach(other ${package_dirs})
        string(FIND "${other}" "${dir}/" below)
        string(FIND "${dir}/${entry}" "${other}/" inside)
        if(below EQUAL 0 AND inside EQUAL 0)
          set(own FALSE)
        endif()
      endforeach()
      if(own)
        list(APPEND files "${entry}")
      endif()
    endforeach()
    list(SORT files)
    set(sources "")
    foreach(entry ${files})
      list(APPEND sources "${dir}/${entry}")
    endforeach()
    set(output "${output_root}/${relative}.zip")
    get_filename_component(output_dir "${output}" DIRECTORY)
    add_custom_command(OUTPUT "${output}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${output_dir}"
      COMMAND "${CMAKE_COMMAND}" -E rm -f "${output}"
      COMMAND "${CMAKE_COMMAND}" -E tar cf "${output}" --format=zip -- ${files}
      WORKING_DIRECTORY "${dir}"
      DEPENDS ${sources}
      COMMENT "Packing ${relative}"
      VERBATIM)
    list(APPEND outputs "${output}")
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
