/* Prints the wall-clock time in microseconds of every key binding sway runs, one a line, as the
   events arrive on its IPC socket ($SWAYSOCK): the moment a hot-key press reaches the programs
   listening for it, without a shell's own delays in between. Runs until sway closes the socket. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

enum { kHeaderSize = 14, kSubscribe = 2 };

static int readFully(int fd, void* buffer, size_t size) {
  for (size_t done = 0; done < size;) {
    const ssize_t got = read(fd, (char*)buffer + done, size - done);
    if (got <= 0) return 0;
    done += (size_t)got;
  }
  return 1;
}

int main(void) {
  const char* path = getenv("SWAYSOCK");
  struct sockaddr_un address = {.sun_family = AF_UNIX};
  if (!path || strlen(path) >= sizeof address.sun_path) return 2;
  strcpy(address.sun_path, path);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0 || connect(fd, (struct sockaddr*)&address, sizeof address) != 0) return 2;
  const char payload[] = "[\"binding\"]";
  uint32_t length = sizeof payload - 1, type = kSubscribe;
  char header[kHeaderSize];
  memcpy(header, "i3-ipc", 6);
  memcpy(header + 6, &length, 4);
  memcpy(header + 10, &type, 4);
  if (write(fd, header, sizeof header) != kHeaderSize ||
      write(fd, payload, length) != (ssize_t)length) {
    return 2;
  }
  char* body = NULL;
  while (readFully(fd, header, sizeof header)) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    memcpy(&length, header + 6, 4);
    memcpy(&type, header + 10, 4);
    body = realloc(body, length ? length : 1);
    if (!body || !readFully(fd, body, length)) break;
    if (type & 0x80000000u) {
      printf("%lld\n", (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000);
      fflush(stdout);
    }
  }
  free(body);
  return 0;
}
