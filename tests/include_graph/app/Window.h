// A header of the top folder, for the include graph's own test.
#pragma once
