// The host's stand-in of the real host's graphics client: a library in the host's process, its symbols
// visible to all, that exports module entry names ("InitModule", "ExitModule") as the real one does. A module
// must call only its own entry points; a call that reaches the stand-in is recorded here as misuse.
#pragma once

extern "C" __attribute__((visibility("default"))) void hostsimGraphicsClientCalled(const char *routine);
