# NOCKOUT_SANITIZE=address,undefined builds everything with those sanitizers.
if(NOCKOUT_SANITIZE)
  add_compile_options(-fsanitize=${NOCKOUT_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${NOCKOUT_SANITIZE})
endif()
