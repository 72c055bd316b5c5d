// The process entry: ACE's main wrapper sets up its object manager (which destroys the
// process-wide services after the main body has returned) and runs the main body.

#include <ace/OS_main.h>

#include "client/mainbody.h"
#include "library/common/trace.h"

int ACE_TMAIN(int argc, ACE_TCHAR *argv[])
{
    DORVANEL_TRACE();
    return runMainBody(argc, argv);
}
