# Runs the instrumented program over the training equations, so that its
# counts are those of a script's everyday input: the transcript, zquad's own
# output and the one most scripts read, over all of them, and the data lines
# over the batch equations. Counts of the data lines on every equation would
# take the transcript's calls for theirs where the two share code. The counts
# of an earlier run go first: each run adds to the files it finds.
#   cmake -DPROGRAM=zquad -DCOUNTS=dir -DINPUTS=dir -DSTAMP=file -P train.cmake
file(REMOVE_RECURSE "${COUNTS}")
foreach(input IN ITEMS everyday everyday-batch)
  set(options)
  set(forms transcript)
  if(input STREQUAL "everyday-batch")
    set(options --batch)
    set(forms transcript tsv json)
  endif()
  foreach(form IN LISTS forms)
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
