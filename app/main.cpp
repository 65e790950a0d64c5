// Entry point; the scene list and backends are wired here.
int main() { return 0; }
