// A module without the bundle entry: the host must refuse it with a message.
extern "C" int veldoraSomethingElse() {
  return 0;
}
