// Replaced by the program entry once the window system lands.
int main() { return 0; }
