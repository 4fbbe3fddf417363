// Stands in for the game beside the launcher: writes its arguments (the
// program's path first), its current folder and one variable of its
// environment, one to a line, to the file named by SAVER_STANDIN_RECORD,
// then stays a second and writes "ended" as its last line.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

int main(int argc, char** argv)
{
    const char* record = std::getenv("SAVER_STANDIN_RECORD");
    if (!record)
        return 1;
    {
        std::ofstream out(record);
        out << "arguments " << argc << "\n";
        for (int i = 0; i < argc; ++i)
            out << argv[i] << "\n";
        out << std::filesystem::current_path().string() << "\n";
        const char* mark = std::getenv("SAVER_STANDIN_MARK");
        out << (mark ? mark : "(no mark)") << "\n";
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::ofstream(record, std::ios::app) << "ended\n";
    return 3;
}
