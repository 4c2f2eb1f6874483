// The textured-quad shader: sources, compilation and attribute set-up.
#include "engine/render/gles2/QuadShader.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/render/gles2/GlStateCache.h"

namespace kite {

namespace {

// Builds the one program that multiplies a texture by the vertex colour, and feeds it. build()
// compiles, links and sets what stays fixed for the program's life; use() then selects it and
// sends the projection only when the design size changes. setVertexPointers() aims the attributes
// at the array buffer bound at that moment, so the caller binds its GlVertex buffer first. The
// fixed attribute slots are shared by linking, enabling and pointing.
constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kTexCoordAttribute = 1;
constexpr GLuint kColorAttribute = 2;

// uProjection holds (2/W, 2/H, -1, -1): design points to clip space, no bars, no crop.
// GLSL ES 1.00, named so that a desktop GL context (ARB_ES2_compatibility) takes it too.
constexpr const char* kVertexSource = R"(#version 100
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
uniform vec4 uProjection;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition * uProjection.xy + uProjection.zw, 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColor = aColor;
}
)";

// GLSL ES has no default float precision in fragment shaders, so the precision line is required. A
// white, opaque vertex colour leaves the texel as it is.
constexpr const char* kFragmentSource = R"(#version 100
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vTexCoord) * vColor;
}
)";

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the terminating null, so 1 means an empty log.
    if (length <= 1) return "no details";
    std::string text(size_t(length), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

// Returns 0 after logging the reason; otherwise the caller owns the shader and must delete it.
GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    if (!shader) {
        logError("render: cannot create a shader (no GL context?)");
        return 0;
    }
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        logError("render: %s shader does not compile: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
                 infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool QuadShader::build(GlStateCache& state) {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexSource);
    // The fragment stage is tried only after the vertex stage compiled, so a nonzero fs means both
    // exist.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, kFragmentSource) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute slots take effect at link time, so they are bound before glLinkProgram.
    glBindAttribLocation(program, kPositionAttribute, "aPosition");
    glBindAttribLocation(program, kTexCoordAttribute, "aTexCoord");
    glBindAttribLocation(program, kColorAttribute, "aColor");
    glLinkProgram(program);
    // Flagged for deletion; they go with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        logError("render: shader program does not link: %s", infoLog(program, true).c_str());
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    // A new program starts without a projection; forgetting the last size makes use() send it
    // again.
    projected_ = {};
    projection_ = glGetUniformLocation(program, "uProjection");
    sampler_ = glGetUniformLocation(program, "uTexture");
    state.useProgram(program_);
    // glUniform1i writes to the program in use, hence after useProgram.
    glUniform1i(sampler_, 0);
    glEnableVertexAttribArray(kPositionAttribute);
    glEnableVertexAttribArray(kTexCoordAttribute);
    glEnableVertexAttribArray(kColorAttribute);
    // The one texture unit every draw samples.
    glActiveTexture(GL_TEXTURE0);
    return true;
}

void QuadShader::destroy() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
}

void QuadShader::use(GlStateCache& state, Size design) {
    state.useProgram(program_);
    if (design.width == projected_.width && design.height == projected_.height) return;
    projected_ = design;
    // A zero or negative size counts as 1, which keeps the division finite. For 640 x 960, x = 0
    // lands on -1, 320 on 0 and 640 on 1; y = 960 lands on the top edge.
    float w = design.width > 0 ? design.width : 1, h = design.height > 0 ? design.height : 1;
    glUniform4f(projection_, 2.0f / w, 2.0f / h, -1.0f, -1.0f);
    ++state.counts().uniforms;
}

// byteOffset is where index 0 reads. A batch starting at quad 16384 passes 65536 *
// sizeof(GlVertex), which lets 16-bit indices reach vertices beyond their own range.
void QuadShader::setVertexPointers(GlStateCache& state, size_t byteOffset) const {
    state.counts().state += 3;
    const auto at = [byteOffset](size_t field) { return reinterpret_cast<const void*>(byteOffset + field); };
    glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex), at(offsetof(GlVertex, x)));
    glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex), at(offsetof(GlVertex, u)));
    // Normalised: colour bytes 0 to 255 reach the shader as 0.0 to 1.0.
    glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex), at(offsetof(GlVertex, r)));
}

}  // namespace kite
