# Runs the instrumented program over the training equations, in every output
# form, so that its counts are those of a script's everyday input. The counts
# of an earlier run go first: each run adds to the files it finds.
#   cmake -DPROGRAM=zquad -DCOUNTS=dir -DINPUTS=dir -DSTAMP=file -P train.cmake
file(REMOVE_RECURSE "${COUNTS}")
foreach(input IN ITEMS everyday everyday-batch)
  set(options)
  if(input STREQUAL "everyday-batch")
    set(options --batch)
  endif()
  foreach(form IN ITEMS transcript tsv json)
    execute_process(COMMAND "${PROGRAM}" ${options} --format ${form}
      INPUT_FILE "${INPUTS}/${input}.txt" OUTPUT_FILE /dev/null ERROR_FILE /dev/null
      RESULT_VARIABLE status)
    # The refused entries among the equations end the run with status 1.
    if(NOT status MATCHES "^[01]$")
      message(FATAL_ERROR "the training run of ${input}.txt as ${form} ended with ${status}")
    endif()
  endforeach()
endforeach()
file(TOUCH "${STAMP}")
