// Depth only: the depth test writes all there is.
void main() {
}
