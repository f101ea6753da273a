// Tests are not the library: their class-wide values are their own.
class COptionsTest {
  static int c_nOwn;
};
