// Stand-in of the real host's graphics client, loaded by the host with its symbols visible to all: it
// exports the module entry names the real one exports, and reports every call to the host.
#include "loader/graphics_client.h"

extern "C" {

__attribute__((visibility("default"))) void InitModule(void *) { hostsimGraphicsClientCalled("InitModule"); }

__attribute__((visibility("default"))) void ExitModule(void *) { hostsimGraphicsClientCalled("ExitModule"); }

}
