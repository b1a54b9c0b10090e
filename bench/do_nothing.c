/* The start-up floor for bench/verhulst_startup.sh: a C program that does nothing. */
int main(void) { return 0; }
