/* Loaded into a program (LD_PRELOAD) to see what it costs when it puts nothing on the disk
 * itself: its syncs of files and of their file system do nothing and succeed. The benchmark's
 * measure of a run that does not sync; never part of a program. */
int fsync(int fd) { (void)fd; return 0; }
int fdatasync(int fd) { (void)fd; return 0; }
int syncfs(int fd) { (void)fd; return 0; }
