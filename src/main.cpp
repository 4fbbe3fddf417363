// Placeholder entry point until the window and the log land.
int main()
{
    return 0;
}
