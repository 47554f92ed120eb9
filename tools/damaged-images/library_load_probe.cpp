// library-load-probe FILE: loads the file with the image library as it comes, nothing checked
// first. Exit 0 when the library reports an image, 1 when it refuses the file; it may also die.
// Prints the image's size.
#include <IL/il.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  ilInit();
  ILuint id = 0;
  ilGenImages(1, &id);
  ilBindImage(id);
  if (!ilLoadImage(argv[1]) || !ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE)) return 1;
  std::printf("%d x %d\n", ilGetInteger(IL_IMAGE_WIDTH), ilGetInteger(IL_IMAGE_HEIGHT));
  return 0;
}
