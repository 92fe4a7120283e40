/* The floor: the least a program can do to show a picture and wait for a key.
   It puts the terminal in raw mode, draws the picture in one write, reads one
   key and puts the terminal back. The picture's bytes come from the header
   that the benchmark writes (FLOOR_PICTURE names it). */
#include <termios.h>
#include <unistd.h>

#include FLOOR_PICTURE

int main(void) {
    struct termios original, raw;
    if (tcgetattr(0, &original) != 0) {
        return 1;
    }
    raw = original;
    cfmakeraw(&raw);
    tcsetattr(0, TCSANOW, &raw);
    ssize_t written = write(1, picture, sizeof picture - 1);
    char key;
    ssize_t got = read(0, &key, 1);
    tcsetattr(0, TCSANOW, &original);
    return written > 0 && got == 1 ? 0 : 1;
}
