/* Preloaded in the sanitizer pass (./test): libraries are never unloaded, so at exit the leak
 * checker still sees what the GL driver's globals hold (and can name the driver's frames)
 * instead of reporting the driver's state as leaks from an unknown, unloaded module. */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
