// A library without the unregistration entry point.
extern "C" __attribute__((visibility("default"))) int SomethingElse() {
    return 7;
}
