# Fails the build when a source file under src/ includes a third-party header outside the module
# that wraps it. Linking those libraries privately keeps their include paths from the modules
# above, but their headers sit on the system path, so only this check stops an accidental include.
# Run as: cmake -DSRC=<src folder> -DSTAMP=<file touched on success> -P CheckLayers.cmake

# Each rule: a name, the folder (under src/) that may include it, and the include's pattern.
set(rules physics navigation transport platform)
set(home_physics "engine/physics/")
set(pattern_physics "#[ \t]*include[ \t]*[<\"](bt[A-Za-z0-9_]*\\.h|Bullet|LinearMath/|BulletCollision/|BulletDynamics/)")
set(home_navigation "engine/nav/")
set(pattern_navigation "#[ \t]*include[ \t]*[<\"](recastnavigation/|Recast|Detour)")
set(home_transport "net/enet/")
set(pattern_transport "#[ \t]*include[ \t]*[<\"]enet/")
set(home_platform "client/")
set(pattern_platform "#[ \t]*include[ \t]*[<\"](SDL|SDL2/|epoxy/|GL/|GLES[0-9]*/)")

file(GLOB_RECURSE files "${SRC}/*.h" "${SRC}/*.cpp")
set(problems "")
foreach(file ${files})
  file(RELATIVE_PATH rel "${SRC}" "${file}")
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    foreach(rule ${rules})
      string(LENGTH "${home_${rule}}" n)
      string(SUBSTRING "${rel}" 0 ${n} prefix)
      if(line MATCHES "${pattern_${rule}}" AND NOT prefix STREQUAL home_${rule})
        string(APPEND problems "\n  src/${rel}: ${line} (${rule} headers belong to src/${home_${rule}})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Third-party headers included outside the layer that wraps them:${problems}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
