// The headless seams live mostly in headers; this unit keeps the library non-empty.
namespace quorvel {
int HeadlessLibraryAnchor = 0;
}
