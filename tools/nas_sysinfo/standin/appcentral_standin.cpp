// Stand-in for the NAS's app-central library.  nas_sysinfo links it beside the
// system library but calls nothing from it; this one symbol only gives the
// shared library a body.
extern "C" int AppCentral_StandIn(void) { return 0; }
