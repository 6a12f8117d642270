# NOCKOUT_SANITIZE=address,undefined builds everything with those sanitizers. GCC's "undefined"
# leaves out float-to-integer casts of values the integer cannot hold (1e308 into int64), so
# they are asked for by name wherever UBSan runs.
if(NOCKOUT_SANITIZE)
  set(nockout_sanitizers ${NOCKOUT_SANITIZE})
  if(nockout_sanitizers MATCHES "undefined")
    string(APPEND nockout_sanitizers ",float-cast-overflow")
  endif()
  add_compile_options(-fsanitize=${nockout_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=${nockout_sanitizers})
endif()
