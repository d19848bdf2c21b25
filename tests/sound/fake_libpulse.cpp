// Stands in for libpulse.so.0 without any of its functions, as a broken or foreign library of
// that name would.
extern "C" int tavolen_not_libpulse()
{
    return 0;
}
