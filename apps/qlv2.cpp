// The printer utilities: one source, built once per printer profile.
int main() { return 0; }
