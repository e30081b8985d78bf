// A mesh's outline, filled with _Color.

#ifdef VERTEX
void main() { gl_Position = toClip(worldPosition()); }
#else
void main() { fragment = _Color; }
#endif
