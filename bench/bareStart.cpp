// The yardstick of the start-up figures: a C++ program that does nothing,
// linked dynamically against the C++ runtime as a program usually is.
int main() {}
