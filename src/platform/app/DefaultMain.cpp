// Entry point used until the game's own application entry exists.
int main() { return 0; }
