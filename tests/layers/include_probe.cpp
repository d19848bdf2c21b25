// Compiled with one library's include paths and one header named by TAVOLEN_PROBE_HEADER: it
// builds only if that library may see the header.
#include TAVOLEN_PROBE_HEADER
