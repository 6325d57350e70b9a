// Program memory on the host is ordinary memory.
#ifndef PELLUMBRA_HOST_PGMSPACE_H
#define PELLUMBRA_HOST_PGMSPACE_H

#define PGM_P const char*
#define PSTR(s) (s)
#define pgm_read_byte(address) (*(const unsigned char*)(address))

#endif
