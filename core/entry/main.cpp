/*
 * Prints one fixed line of text and returns 0.
 */
#include <cstdio>

int main() {
    std::puts("glorb 1.1.21");
    return 0;
}
