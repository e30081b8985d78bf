// A caster that only a light camera sees: it takes the light camera's replacement by its render type, and
// everywhere else every vertex lands beyond the far plane, so that nothing of it is drawn.

#ifdef VERTEX
void main() { gl_Position = vec4(0.0, 0.0, 2.0, 1.0); }
#else
void main() { discard; }
#endif
